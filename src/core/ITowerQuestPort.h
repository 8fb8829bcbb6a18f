#pragma once

class TowerCurrentMatch;

// The quest step of every tick.
class ITowerQuestPort {
  public:
    virtual ~ITowerQuestPort() = default;
    virtual void Tick(TowerCurrentMatch& match) = 0;
};
