/*
 * Keeps the fill fraction in range: 1.3 is stored as 1.
 */
#include "platform/ui/Image.h"

#include "platform/scene/Math.h"

void Image::SetFillAmount(float v) { _fillAmount = Math::Clamp01(v); }
