#include "rt/TextForm.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "rt/DisplayObject.h"

namespace rt {

std::string textForm(const DisplayObject& obj) {
    // Made once for each class: an eraser's overlap test traces two for every object it tests, at every move.
    thread_local std::unordered_map<std::type_index, std::string> made;
    auto [it, added] = made.try_emplace(std::type_index(typeid(obj)));
    if (!added) return it->second;
    const char* mangled = typeid(obj).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto cut = name.rfind("::"); cut != std::string::npos) name.erase(0, cut + 2);
    it->second = "[object " + name + "]";
    return it->second;
}

}  // namespace rt
