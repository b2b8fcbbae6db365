#pragma once
// Event objects and the event type names the runtime dispatches.
#include <cstdint>
#include <optional>
#include <string>

#include "rt/Geometry.h"

namespace rt {

class EventDispatcher;
class DisplayObject;

namespace ev {
inline constexpr const char* mouseDown = "mouseDown";
inline constexpr const char* mouseUp = "mouseUp";
inline constexpr const char* click = "click";
inline constexpr const char* mouseOver = "mouseOver";
inline constexpr const char* mouseOut = "mouseOut";
inline constexpr const char* mouseMove = "mouseMove";
inline constexpr const char* enterFrame = "enterFrame";
inline constexpr const char* addedToStage = "addedToStage";
inline constexpr const char* removedFromStage = "removedFromStage";
inline constexpr const char* complete = "complete";
inline constexpr const char* ioError = "ioError";
inline constexpr const char* soundComplete = "soundComplete";
inline constexpr const char* activate = "activate";
inline constexpr const char* deactivate = "deactivate";
inline constexpr const char* focusIn = "focusIn";
inline constexpr const char* focusOut = "focusOut";
inline constexpr const char* change = "change";
inline constexpr const char* keyDown = "keyDown";
inline constexpr const char* keyUp = "keyUp";
inline constexpr const char* textInput = "textInput";
}  // namespace ev

class Event {
  public:
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    // The object the event was dispatched to, and the one whose listeners are running now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The same as display objects (null when the dispatcher is not one).
    DisplayObject* targetObject() const;
    DisplayObject* currentObject() const;

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
};

class MouseEvent : public Event {
  public:
    MouseEvent(std::string type, double stageX, double stageY, bool buttonDown, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY), buttonDown(buttonDown) {}
    double stageX, stageY;
    bool buttonDown;
    // Pointer position in the target's own coordinates.
    double localX = 0, localY = 0;
    // The object the pointer left (over) or entered (out), when there is one.
    DisplayObject* relatedObject = nullptr;
};

// Where the pointer was on the stage when a mouse event was made; none for any other event (one made on
// the user's behalf, a timer's), so each caller says at the call what it falls back to.
inline std::optional<Point> stagePosition(const Event& e) {
    const auto* m = dynamic_cast<const MouseEvent*>(&e);
    if (!m) return std::nullopt;
    return Point{m->stageX, m->stageY};
}

class KeyboardEvent : public Event {
  public:
    KeyboardEvent(std::string type, int keyCode, bool ctrl = false, bool shift = false)
        : Event(std::move(type), true), keyCode(keyCode), ctrlKey(ctrl), shiftKey(shift) {}
    int keyCode;
    bool ctrlKey;
    bool shiftKey;
};

class TextEvent : public Event {
  public:
    TextEvent(std::string type, std::string text) : Event(std::move(type), true), text(std::move(text)) {}
    std::string text;
};

class FocusEvent : public Event {
  public:
    FocusEvent(std::string type, DisplayObject* related)
        : Event(std::move(type), true), relatedObject(related) {}
    DisplayObject* relatedObject;
};

}  // namespace rt
