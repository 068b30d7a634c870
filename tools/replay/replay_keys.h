// SPDX-License-Identifier: MIT
// A replay's input bytes written as a key script of quillmere-script: the
// title's START and its confirmation, then one frame per byte with the keys
// that record that byte in a live game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The keys of one byte ("UP+Z", "-"), or nullopt for a byte no player
// records (a bit without a key, or the end marker).
std::optional<std::string> keysOfReplayByte(std::uint8_t byte);

// The key script of the bytes before the end marker, or nullopt with the
// reason in `error`.
//
// `continueAt`: the game loses its last life in the frame that uses byte
// `continueAt` and is continued from the continue menu. That frame's byte
// is used again by the frame that revives the player, so the script holds
// it twice: in the frame that loses the life (a live game records nothing
// for it) and in the revival. Between them the menu takes two frames: one
// with nothing held, so that the next is a press, and Z on "Continue".
std::optional<std::string> replayKeyScript(const std::vector<std::uint8_t>& inputs,
                                           std::optional<std::size_t> continueAt,
                                           std::string& error);
