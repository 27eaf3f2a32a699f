#include "platform/prefs/PrefsBackend.h"

PrefsBackend::~PrefsBackend() = default;
