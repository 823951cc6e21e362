// Preloaded into the game by bench/sdl_latency.sh: the file that SDL's disk audio driver
// writes (SDL_DISKAUDIOFILE) is made unbuffered, so each buffer the device takes reaches
// the file at once. Through stdio's usual buffer the file would grow only every few
// buffers, and a watcher of its size would see a click up to that many buffers late.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFn = std::FILE* (*)(const char*, const char*);

std::FILE* open_watched(const char* name, const char* path, const char* mode) {
  const auto real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, name));
  if (real == nullptr) return nullptr;
  std::FILE* f = real(path, mode);
  const char* watched = std::getenv("SDL_DISKAUDIOFILE");
  if (f != nullptr && watched != nullptr && std::strcmp(path, watched) == 0) {
    std::setvbuf(f, nullptr, _IONBF, 0);
  }
  return f;
}

}  // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode) {
  return open_watched("fopen", path, mode);
}

extern "C" std::FILE* fopen64(const char* path, const char* mode) {
  return open_watched("fopen64", path, mode);
}
