#pragma once
// The default text form of a display object in trace lines: "[object " and its class name and "]", the
// class being the object's most derived class without its namespace ("[object MovieClip]",
// "[object ContentPage]").
#include <string>

namespace rt {

class DisplayObject;

std::string textForm(const DisplayObject& obj);

}  // namespace rt
