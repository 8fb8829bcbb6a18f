/*
 * Opens a rebuild batch on the match when constructed and closes it when destroyed, so early
 * returns and exceptions close it too.
 */
#include "model/TowerTransportRebuildBatch.h"

#include "model/TowerModelContext.h"

TowerTransportRebuildBatch::TowerTransportRebuildBatch(TowerModelContext& m) : match(m) {
    match.BeginTransportRebuildBatch();
}

TowerTransportRebuildBatch::~TowerTransportRebuildBatch() {
    match.EndTransportRebuildBatch();
}
