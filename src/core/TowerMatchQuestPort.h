#pragma once

#include "core/ITowerQuestPort.h"

// The game's quest step: the match's quest manager runs; the calls are counted so that the order
// of a tick can be checked.
class TowerMatchQuestPort final : public ITowerQuestPort {
  public:
    void Tick(TowerCurrentMatch& match) override;
    int ticks = 0;
};
