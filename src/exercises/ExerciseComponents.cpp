#include "exercises/ExerciseComponents.h"

#include "exercises/CircleGame.h"
#include "exercises/Custom1.h"
#include "exercises/Custom10.h"
#include "exercises/Custom11.h"
#include "exercises/Custom12.h"
#include "exercises/Custom13.h"
#include "exercises/Custom14.h"
#include "exercises/Custom15.h"
#include "exercises/Custom16.h"
#include "exercises/Custom17.h"
#include "exercises/Custom18.h"
#include "exercises/Custom2.h"
#include "exercises/Custom3.h"
#include "exercises/Custom5.h"
#include "exercises/Custom6.h"
#include "exercises/Custom7.h"
#include "exercises/Custom8.h"
#include "exercises/Custom9.h"
#include "exercises/OpActivity.h"
#include "exercises/WaterGame.h"
#include "exercises/WordCard.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerExerciseComponents(ComponentRegistry& registry) {
    registry.add<WordCard>("wordTime");
    registry.add<Custom1>("custom1");
    registry.add<Custom2>("custom2");
    registry.add<Custom3>("custom3");
    registry.add<Custom5>("custom5");
    registry.add<Custom6>("custom6");
    registry.add<Custom7>("custom7");
    registry.add<Custom8>("custom8");
    registry.add<Custom9>("custom9");
    registry.add<Custom10>("custom10");
    registry.add<Custom11>("custom11");
    registry.add<Custom12>("custom12");
    registry.add<Custom13>("custom13");
    registry.add<Custom14>("custom14");
    registry.add<Custom15>("custom15");
    registry.add<Custom16>("custom16");
    registry.add<Custom17>("custom17");
    registry.add<Custom18>("custom18");
    registry.add<Custom19>("custom19");
    registry.add<OpActivity>("opActivity");
    registry.add<CircleGame>("CircleGame");
    registry.add<WaterGame>("WaterGame");
}

}  // namespace textbook
