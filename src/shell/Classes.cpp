#include "shell/Classes.h"

#include "media/MoviePlayer.h"
#include "media/SwfPlayer.h"
#include "rt/ClassRegistry.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "shell/Page.h"

namespace textbook {

void registerClasses() {
    auto& r = rt::ClassRegistry::global();
    r.add<Main>("Main");
    r.add<Page>("Page");
    r.add<ContentPage>("ContentPage");

    auto& c = ComponentRegistry::global();
    c.add<SwfPlayer>("loadSwf");
    c.add<MoviePlayer>("loadVideo");
}

}  // namespace textbook
