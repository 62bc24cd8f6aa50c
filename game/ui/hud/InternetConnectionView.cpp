/*
 * Plays a rise-and-fade banner each time the no-connection event fires. Awake subscribes and
 * records the banner's resting place and colour, ShowText starts each run from those recorded
 * values, and OnDisable drops the subscription.
 */
#include "game/ui/hud/InternetConnectionView.h"

#include "engine/core/AuthoringCommand.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/toolkit/facade/Orlix.h"

ENGINE_REGISTER_COMPONENT(InternetConnectionView)

void InternetConnectionView::Reflect(engine::Reflector& r) {
    r.Field("_text", _text);
}

void InternetConnectionView::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"ShowText", "plays the no-connection banner once", [this](const auto&) {
                            ShowText();
                            return std::string();
                        }});
}

void InternetConnectionView::Awake() {
    Infrastructure::Orlix::NoInternetConnection().Subscribe(this,
                                                            &InternetConnectionView::ShowText);
    _subscribed = true;
    if (auto* text = _text.Get()) {
        // A UI object's transform holds its place only once it is laid out.
        if (auto* rect = text->rectTransform()) rect->Sync();
        // Taken once, before a run has moved or faded the banner; reading them later could pick up
        // a raised position or a zero alpha.
        _textPosition = text->transform().position();
        _color = text->color();
    }
}

void InternetConnectionView::OnDisable() {
    // The flag makes a repeated disable harmless, as the subscription is removed only once.
    if (!_subscribed) return;
    Infrastructure::Orlix::NoInternetConnection().Unsubscribe(this,
                                                              &InternetConnectionView::ShowText);
    _subscribed = false;
}

void InternetConnectionView::ShowText() {
    engine::ui::Image* text = _text.Get();
    if (!text) return;
    if (_textAnimation.IsActive()) _textAnimation.Kill();
    // The previous run ends raised and fully transparent, so both place and colour are put back.
    text->transform().SetPosition(_textPosition);
    text->gameObject().SetActive(true);
    text->SetColor(_color);
    engine::Transform& place = text->transform();
    _textAnimation = engine::Tweens::Sequence(engine());
    // The target is built from the recorded height, not the current one, so restarts do not climb:
    // a resting y of 300 always ends at 400.
    _textAnimation.Append(engine::MoveY(place, _textPosition.y + RiseHeight, ShowSeconds))
        .Join(engine::ui::FadeTo(*text, 0.0f, ShowSeconds));
    engine::Ref<engine::ui::Image> banner(text);
    _textAnimation.OnComplete([banner] {
        // Hides the image only if it still exists when the run ends.
        if (auto* image = banner.Get()) image->gameObject().SetActive(false);
    });
}
