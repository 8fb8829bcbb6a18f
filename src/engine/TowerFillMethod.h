#pragma once

// How much of an image shows: all of it, a share from the left, or a clockwise sweep from the top.
enum class TowerFillMethod { NONE, HORIZONTAL, RADIAL };
