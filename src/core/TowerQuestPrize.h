#pragma once

// A quest prize as it was paid.
struct TowerQuestPrize {
    int gems = 0;
    double money = 0.0;
};
