/*
 * Defines the shared options pointer, null until it is pointed at an instance.
 */
#include "Options.h"

OptionsFormFields* OptionsForm = nullptr;
