#pragma once
// The settings' volume steps as attenuations in hundredths of a decibel: step 10 plays at full
// level, step 0 is silent, every other step v is v * 250 - 2500 (1 is -2250, 9 is -250). The
// settings file is not range-checked, so a step beyond 0..10 is held at the nearest end of the
// attenuation range.
#include <cstdint>

std::int32_t AttenuationForVolume(std::int32_t step);
