/*
 * Ties class names, as text, to the shell's C++ types in the one global registry.
 */
#include "shell/Classes.h"

#include "rt/ClassRegistry.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "shell/Page.h"
#include "shell/mainTextClass.h"
#include "shell/scrollClass.h"
#include "shell/tapClass.h"
#include "shell/tapContainerClass.h"
#include "shell/whiteBoardMain.h"

namespace textbook {

void registerClasses() {
    auto& r = rt::ClassRegistry::global();
    // The text is what movies refer to, so it has to stay as it is even if the C++ type is
    // renamed.
    r.add<Main>("Main");
    r.add<Page>("Page");
    r.add<ContentPage>("ContentPage");
    r.add<whiteBoardMain>("whiteBoardMain");
    r.add<tapContainerClass>("tapContainerClass");
    r.add<tapClass>("tapClass");
    r.add<mainTextClass>("mainTextClass");
    r.add<scrollClass>("scrollClass");
}

}  // namespace textbook
