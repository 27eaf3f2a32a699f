/*
 * Gives backends their default answers: nothing unsaved and nothing recovered.
 */
#include "platform/prefs/PrefsBackend.h"

PrefsBackend::~PrefsBackend() = default;

bool PrefsBackend::Unsaved() const { return false; }

bool PrefsBackend::Recovered() const { return false; }
