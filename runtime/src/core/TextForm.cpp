#include "rt/TextForm.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "rt/DisplayObject.h"

namespace rt {

std::string textForm(const DisplayObject& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto cut = name.rfind("::"); cut != std::string::npos) name.erase(0, cut + 2);
    return "[object " + name + "]";
}

}  // namespace rt
