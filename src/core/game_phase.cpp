// SPDX-License-Identifier: MIT
#include "core/game_phase.h"

#include <utility>

#include "core/session_globals.h"

namespace {
// Empty between frames: a request lives only inside the step that made it.
std::optional<GamePhase> request;
}  // namespace

void requestPhase(GamePhase next) { request = next; }

GamePhase upcomingPhase() { return request.value_or(sessionState.gamePhase); }

std::optional<GamePhase> takePhaseRequest() { return std::exchange(request, std::nullopt); }
