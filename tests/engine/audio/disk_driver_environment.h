#pragma once

#include <QString>

#include "platform/logging/scoped_environment.h"

// SDL's disk driver, which writes every sample the device plays to
// `capturePath`. With a delay of 1 ms per block it runs about twenty times
// faster than real time.
inline ScopedEnvironment diskDriverEnvironment(const QString& capturePath) {
  return ScopedEnvironment({{"SDL_AUDIODRIVER", QStringLiteral("disk")},
                            {"SDL_DISKAUDIODELAY", QStringLiteral("1")},
                            {"SDL_DISKAUDIOFILE", capturePath}});
}
