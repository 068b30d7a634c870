// SPDX-License-Identifier: MIT
// Picture files decoded ahead, on a thread of their own: a picture the game
// first asks for in the middle of play (a background, a cut-in, a boss)
// is then ready, instead of holding up that frame while it is decoded.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::sdl {

// A PNG or JPEG file (told apart by its contents) as ARGB8888 pixels; null
// for any other file or one that cannot be read.
SDL_Surface* decodePicture(const std::string& file);

class PictureDecoder {
 public:
  using Decode = std::function<SDL_Surface*(const std::string& file)>;

  // `decode` reads one file on the thread; tests hold it up to order events.
  explicit PictureDecoder(Decode decode = decodePicture) : decode_(std::move(decode)) {}
  ~PictureDecoder() { stop(); }
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Decodes the files one after another in the background.
  void start(std::vector<std::string> files);
  // The picture of `file`, handed over; null when it is not decoded ahead
  // (not listed, unreadable, taken before, or not reached yet, and then
  // never will be): the caller decodes it itself. Waits only while the
  // thread is decoding this very file.
  SDL_Surface* take(const std::string& file);
  // Returns once every listed file is decoded.
  void finish();
  // Ends the thread and frees whatever was not taken.
  void stop();

 private:
  void run();

  Decode decode_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  std::vector<std::string> files_;
  std::size_t next_ = 0;
  std::optional<std::string> working_;  // the file the thread decodes now
  std::map<std::string, SDL_Surface*> decoded_;
  std::set<std::string> claimed_;  // asked for before the thread reached them
  bool stopping_ = false;
};

}  // namespace platform::sdl
