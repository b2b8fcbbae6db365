#pragma once
// The index of activities: activity kind to the component a content page starts (held in
// ActivityComponent.h until it moves here).
#include "shell/ActivityComponent.h"
