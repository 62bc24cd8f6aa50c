#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens web links in the player's browser. Only http and https links with a host are let
// through: a link can come from remote content, and any other scheme (file:, javascript:,
// intent:, a custom app scheme) could reach things a store page never should.
class LinkOpener {
public:
    using Handler = std::function<bool(const std::string&)>;

    // `launcher` is the program handed the link as its one argument.
    explicit LinkOpener(std::string launcher = "xdg-open");

    // True when the link was handed on. A refused link logs one warning naming its scheme
    // only, since the rest of a link may carry tokens.
    bool Open(const std::string& url);

    // Replaces the launcher (tests, platform shells); an empty handler restores it.
    void SetHandler(Handler handler);

    static bool IsOpenable(std::string_view url);

private:
    bool Launch(const std::string& url) const;

    std::string _launcher;
    Handler _handler;
};

}  // namespace engine
