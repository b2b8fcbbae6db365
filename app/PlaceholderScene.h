#pragma once
// A small scene built in code that the executable shows until it loads the shell movie: a page with a few
// buttons that answer a press, and one that quits.
#include "rt/Player.h"

void buildPlaceholderScene(rt::Player& player);
