#pragma once

#include <string>

class ITowerDebugLog;

// A diagnostic of development builds only.
void TowerLogDevelopment(ITowerDebugLog& log, const std::string& line);

// A development-only check that failed: raises in development builds, logs in release builds.
void TowerDevelopmentCheckFailed(ITowerDebugLog& log, const std::string& message);
