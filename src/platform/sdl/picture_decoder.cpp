// SPDX-License-Identifier: MIT
#include "platform/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <utility>

namespace platform::sdl {

SDL_Surface* decodePicture(const std::string& file) {
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (!stream) return nullptr;
  const char* type = IMG_isPNG(stream) ? "PNG" : IMG_isJPG(stream) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(stream);
    return nullptr;
  }
  SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, type);
  if (!decoded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

void PictureDecoder::start(std::vector<std::string> files) {
  stop();
  {
    std::lock_guard lock(mutex_);
    files_ = std::move(files);
    next_ = 0;
    stopping_ = false;
  }
  thread_ = std::thread([this] { run(); });
}

// `working_` names a file only while this thread decodes it: a take of that
// file waits for it, and nothing else ever waits on this thread.
void PictureDecoder::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_ && next_ < files_.size()) {
    const std::string file = files_[next_++];
    if (claimed_.count(file) != 0 || decoded_.count(file) != 0) continue;
    working_ = file;
    lock.unlock();
    SDL_Surface* picture = decode_(file);
    lock.lock();
    decoded_[file] = picture;
    working_.reset();
    changed_.notify_all();
  }
  next_ = files_.size();
  changed_.notify_all();
}

SDL_Surface* PictureDecoder::take(const std::string& file) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this, &file] { return working_ != file; });
  const auto found = decoded_.find(file);
  if (found == decoded_.end()) {
    claimed_.insert(file);
    return nullptr;
  }
  SDL_Surface* picture = found->second;
  decoded_.erase(found);
  // Asked for again later, it is decoded again, as it was before.
  claimed_.insert(file);
  return picture;
}

void PictureDecoder::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return next_ >= files_.size() && !working_; });
}

void PictureDecoder::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (thread_.joinable()) thread_.join();
  // A take from another thread may still look at what is left.
  std::lock_guard lock(mutex_);
  for (auto& [file, picture] : decoded_) {
    if (picture) SDL_FreeSurface(picture);
  }
  decoded_.clear();
  claimed_.clear();
  files_.clear();
  next_ = 0;
  working_.reset();
}

}  // namespace platform::sdl
