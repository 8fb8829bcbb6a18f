#pragma once

// The match screen's modes are shared with the tutorial, so they live with the vocabulary.
#include "base/TowerUIMatchScreenMode.h"
