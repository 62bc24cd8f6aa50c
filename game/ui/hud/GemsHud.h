#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Infrastructure::Services {
class PersistentProgress;
}

// The gem counter: shows the balance and follows every change of it.
class GemsHud : public engine::Component {
public:
    void Init(Infrastructure::Services::PersistentProgress* progress);

    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SetCountGems(int countGems);
    void Unsubscribe();

    engine::Ref<engine::ui::Text> _gemsText;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
};
