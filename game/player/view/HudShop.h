/*
 * Connects and disconnects an owner's method to the shop's button clicks and selection events,
 * reached from a HUD pointer. Each helper works in two stages: a requires check at compile time
 * drops the body if the HUD type lacks the needed members, then a run-time test walks the
 * pointers. The result is true only when the add or remove call was really made. The helpers hold
 * no state, so the caller must pair each add with its remove, using the same owner and method.
 */
#pragma once

namespace Player {

// The HUD's shop screen (its open and close buttons, the skin and hat shops) comes with the
// shop itself. Until a HUD offers it, these helpers find nothing to wire and return false,
// so the slider and the character work in scenes and builds without a shop.
struct HudShop {
    // H is a template parameter, so this header needs no HUD include, but the caller does: if H is
    // only forward declared where the helper is instantiated, the check fails and the result is
    // false.
    template <class H, class T, class M>
    static bool AddOpenListener(H* hud, T* owner, M method) {
        // The check covers the whole call, arguments included. A method type that AddListener does
        // not accept also makes it false, so a mismatched handler shows up as a false result and
        // not as a build error.
        if constexpr (requires {
                          hud->Shop()->OpenShopButton()->onClick().AddListener(owner, method);
                      }) {
            // Tested from left to right, so the first null ends the walk before anything is read
            // through it.
            if (hud && hud->Shop() && hud->Shop()->OpenShopButton()) {
                hud->Shop()->OpenShopButton()->onClick().AddListener(owner, method);
                return true;
            }
        }
        // Reached both when the members do not exist for H and when one of the pointers is null.
        return false;
    }
    template <class H, class T, class M>
    static bool RemoveOpenListener(H* hud, T* owner, M method) {
        if constexpr (requires {
                          hud->Shop()->OpenShopButton()->onClick().RemoveListener(owner, method);
                      }) {
            // True means that the remove call was made, not that the listener had been registered.
            if (hud && hud->Shop() && hud->Shop()->OpenShopButton()) {
                hud->Shop()->OpenShopButton()->onClick().RemoveListener(owner, method);
                return true;
            }
        }
        return false;
    }
    template <class H, class T, class M>
    static bool AddCloseListener(H* hud, T* owner, M method) {
        if constexpr (requires {
                          hud->Shop()->CloseShopButton()->onClick().AddListener(owner, method);
                      }) {
            // The close button is tested by itself, so wiring the open button says nothing about
            // this one.
            if (hud && hud->Shop() && hud->Shop()->CloseShopButton()) {
                hud->Shop()->CloseShopButton()->onClick().AddListener(owner, method);
                return true;
            }
        }
        return false;
    }
    template <class H, class T, class M>
    static bool RemoveCloseListener(H* hud, T* owner, M method) {
        if constexpr (requires {
                          hud->Shop()->CloseShopButton()->onClick().RemoveListener(owner, method);
                      }) {
            if (hud && hud->Shop() && hud->Shop()->CloseShopButton()) {
                hud->Shop()->CloseShopButton()->onClick().RemoveListener(owner, method);
                return true;
            }
        }
        return false;
    }
    template <class H, class T, class M>
    static bool SubscribeSkinSelected(H* hud, T* owner, M method) {
        if constexpr (requires {
                          hud->Shop()->SkinShop()->SkinSelected.Subscribe(owner, method);
                      }) {
            // SkinSelected is a member of the skin shop and not a pointer, so the walk ends at
            // SkinShop().
            if (hud && hud->Shop() && hud->Shop()->SkinShop()) {
                hud->Shop()->SkinShop()->SkinSelected.Subscribe(owner, method);
                return true;
            }
        }
        return false;
    }
    template <class H, class T, class M>
    static bool UnsubscribeSkinSelected(H* hud, T* owner, M method) {
        if constexpr (requires {
                          hud->Shop()->SkinShop()->SkinSelected.Unsubscribe(owner, method);
                      }) {
            if (hud && hud->Shop() && hud->Shop()->SkinShop()) {
                hud->Shop()->SkinShop()->SkinSelected.Unsubscribe(owner, method);
                return true;
            }
        }
        return false;
    }
    template <class H, class T, class M>
    static bool SubscribeHatSelected(H* hud, T* owner, M method) {
        // Looks only at the hat side: a shop that offers hats but no skins still gets its hat
        // listener.
        if constexpr (requires { hud->Shop()->HatShop()->HatSelected.Subscribe(owner, method); }) {
            if (hud && hud->Shop() && hud->Shop()->HatShop()) {
                hud->Shop()->HatShop()->HatSelected.Subscribe(owner, method);
                return true;
            }
        }
        return false;
    }
    template <class H, class T, class M>
    static bool UnsubscribeHatSelected(H* hud, T* owner, M method) {
        if constexpr (requires {
                          hud->Shop()->HatShop()->HatSelected.Unsubscribe(owner, method);
                      }) {
            // If the HUD, shop or hat shop pointer is already null, nothing is unsubscribed and
            // the result is false.
            if (hud && hud->Shop() && hud->Shop()->HatShop()) {
                hud->Shop()->HatShop()->HatSelected.Unsubscribe(owner, method);
                return true;
            }
        }
        return false;
    }
};

}  // namespace Player
