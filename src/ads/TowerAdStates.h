/*
 * Declares the advert states as enums, each paired with a struct that inherits the shared enum
 * helpers. The order of names is not the order of use: BANNER_FINISHING_LOAD is declared last but
 * comes between BUILDING_BANNER and BANNER_BUILT_BUT_HIDDEN.
 */
#pragma once

#include "base/TowerEnum.h"

// The small state machines of the ads manager, one per kind of advert.
TOWER_ENUM(TowerAdsBannerViewState, NOT_CREATED, BUILDING_BANNER, BANNER_BUILT_BUT_HIDDEN,
           BANNER_BUILT_AND_VISIBLE, BANNER_FINISHING_LOAD);
TOWER_ENUM(TowerInterstitialPoint, MATCH_IDLE);
TOWER_ENUM(TowerRewardedVideoLoadState, NOT_STARTED, LOADING_VIDEO, READY_TO_SHOW, SHOWING_NOW);
TOWER_ENUM(TowerNativeAdsLoadState, NOT_STARTED, WAITING_LOAD_CALLBACK, LOADED_SUCCESS,
           FAILED_LOAD_WAITING_MINUTE);

struct TowerAdsBannerViewStateMethods : TowerEnumMethods<TowerAdsBannerViewState> {};
struct TowerInterstitialPointMethods : TowerEnumMethods<TowerInterstitialPoint> {};
struct TowerRewardedVideoLoadStateMethods : TowerEnumMethods<TowerRewardedVideoLoadState> {};
struct TowerNativeAdsLoadStateMethods : TowerEnumMethods<TowerNativeAdsLoadState> {};
