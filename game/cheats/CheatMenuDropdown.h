/*
 * Declares a row that offers a list of named entries, and the record behind it. The record turns
 * entries of any formattable type into strings while it is being built, so the widget itself deals
 * only with text and an index.
 */
#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/cheats/Widget.h"

namespace engine::ui {
class Dropdown;
class Text;
}  // namespace engine::ui

namespace Module::CheatMenu {

// A choice among named entries; the project is told the chosen index.
class CheatMenuDropdown : public Widget {
public:
    class Data : public IWidgetData {
    public:
        // The entries are kept in their text form, copied from the given sequence.
        template <class Range>
        Data(std::function<void(int)> callback, std::string textHeader, const Range& entries)
            : callback(std::move(callback)),
              textHeader(std::move(textHeader)),
              listData(TextForms(entries)) {}
        // Receives the position in listData, not the text. For the entries 10, 20 and 30, choosing
        // "20" passes 1, which the project can look up in its own sequence.
        const std::function<void(int)> callback;
        const std::string textHeader;
        std::string Caption() const override { return textHeader; }
        const std::vector<std::string> listData;

    private:
        // Static because it runs in the initializer list, before the record is complete; listData
        // is const and must be built in one go. The element type needs an fmt formatter, or the
        // constructor does not compile.
        template <class Range>
        static std::vector<std::string> TextForms(const Range& entries) {
            std::vector<std::string> forms;
            for (const auto& entry : entries) forms.push_back(fmt::format("{}", entry));
            return forms;
        }
    };

    // Empty until Initialize has run with a matching record. The reference is valid only while the
    // widget lives.
    const std::vector<std::string>& ListNameOptions() const { return listNameOptions; }

    void Initialize(const std::shared_ptr<const IWidgetData>& data) override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnChosen(int index);

    engine::Ref<engine::ui::Text> headerText;
    engine::Ref<engine::ui::Dropdown> dropdown;
    std::shared_ptr<const Data> currentData;
    std::vector<std::string> listNameOptions;
    bool _listening = false;
};

}  // namespace Module::CheatMenu
