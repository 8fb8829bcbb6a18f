#pragma once

class TowerModelContext;

// A structural change made of many steps (an elevator sold floor by floor, the buildings a frame
// frees): while one lives, the floors' transport lists are rebuilt once, when the last one ends,
// instead of after every step. Nothing reads them in between; a read would rebuild them first.
class TowerTransportRebuildBatch {
  public:
    explicit TowerTransportRebuildBatch(TowerModelContext& match);
    ~TowerTransportRebuildBatch();
    TowerTransportRebuildBatch(const TowerTransportRebuildBatch&) = delete;
    TowerTransportRebuildBatch& operator=(const TowerTransportRebuildBatch&) = delete;

  private:
    TowerModelContext& match;
};
