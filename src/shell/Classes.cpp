#include "shell/Classes.h"

#include "media/Custom4.h"
#include "media/EventImport.h"
#include "media/GameLoader.h"
#include "media/MoviePlayer.h"
#include "media/MusicWithAni.h"
#include "media/PhotoViewer.h"
#include "media/PlayMusic.h"
#include "media/SwfPlayer.h"
#include "rt/ClassRegistry.h"
#include "shell/ActivityComponent.h"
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
    r.add<Main>("Main");
    r.add<Page>("Page");
    r.add<ContentPage>("ContentPage");
    r.add<whiteBoardMain>("whiteBoardMain");
    r.add<tapContainerClass>("tapContainerClass");
    r.add<tapClass>("tapClass");
    r.add<mainTextClass>("mainTextClass");
    r.add<scrollClass>("scrollClass");

    // One component for each activity kind built so far.
    auto& components = ComponentRegistry::global();
    components.add<SwfPlayer>("loadSwf");
    components.add<MoviePlayer>("loadVideo");
    components.add<PhotoViewer>("PhotoViewer");
    components.add<MusicWithAni>("MusicWithAni");
    components.add<Custom4>("custom4");
    components.add<PlayMusic>("playMusic");
    components.add<EventImport>("EventImport");
    components.add<GameLoader>("loadGame");
}

}  // namespace textbook
