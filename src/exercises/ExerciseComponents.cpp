#include "exercises/ExerciseComponents.h"

#include "exercises/Custom10.h"
#include "exercises/Custom12.h"
#include "exercises/Custom15.h"
#include "exercises/Custom5.h"
#include "exercises/Custom8.h"
#include "exercises/OpActivity.h"
#include "exercises/WordCard.h"
#include "exercises/drop/Custom11.h"
#include "exercises/drop/Custom13.h"
#include "exercises/drop/Custom14.h"
#include "exercises/drop/Custom19.h"
#include "exercises/drop/Custom3.h"
#include "exercises/drop/Custom6.h"
#include "exercises/drop/Custom7.h"
#include "exercises/games/CircleGame.h"
#include "exercises/games/Custom16.h"
#include "exercises/games/WaterGame.h"
#include "exercises/marker/Custom1.h"
#include "exercises/marker/Custom9.h"
#include "exercises/reveal/Custom17.h"
#include "exercises/reveal/Custom18.h"
#include "exercises/reveal/Custom2.h"
#include "shell/ComponentRegistry.h"

namespace textbook {

void registerExerciseComponents(ComponentRegistry& registry) {
    registry.add<WordCard>("wordTime");  // a deck of word cards, read aloud
    registry.add<Custom1>("custom1");    // a marker dragged within its bounds
    registry.add<Custom2>("custom2");    // a magnifier picture: hot spots open their details
    registry.add<Custom3>("custom3");    // three-target drop, judged by the pixels pieces draw
    registry.add<Custom5>("custom5");    // sticker sorting into an area
    registry.add<Custom6>("custom6");    // free frame filling, with an eraser cursor
    registry.add<Custom7>("custom7");    // tag-zone matching, with free stickers
    registry.add<Custom8>("custom8");    // a praise button page
    registry.add<Custom9>("custom9");    // path tracing with a marker and a red pen
    registry.add<Custom10>("custom10");  // three-column connecting
    registry.add<Custom11>("custom11");  // five-target drop
    registry.add<Custom12>("custom12");  // a song page with timed pictures
    registry.add<Custom13>("custom13");  // an arrangement board, with an eraser and a magnifier
    registry.add<Custom14>("custom14");  // slot matching by keys
    registry.add<Custom15>("custom15");  // a sub-page stepper page
    registry.add<Custom16>("custom16");  // a hidden-item hunt
    registry.add<Custom17>("custom17");  // an answer-reveal page
    registry.add<Custom18>("custom18");  // an answer-reveal page with an enlarged view
    registry.add<Custom19>("custom19");  // an arrangement board whose pieces show at natural size once moved
    registry.add<OpActivity>("opActivity");  // region colouring with a bucket and read-aloud buttons
    registry.add<CircleGame>("CircleGame");  // circle the right places
    registry.add<WaterGame>("WaterGame");    // pair matching
}

}  // namespace textbook
