#pragma once

#include <string>

namespace Module::CheatMenu {

// A record that describes one widget of the cheat panel; each widget class has its own.
class IWidgetData {
public:
    virtual ~IWidgetData() = default;
    // The record's text form, for messages.
    virtual std::string ToString() const;
    // The caption its row shows; the row's object takes it as its name, so that scripts and
    // tests reach a row by what it says.
    virtual std::string Caption() const { return {}; }
};

}  // namespace Module::CheatMenu
