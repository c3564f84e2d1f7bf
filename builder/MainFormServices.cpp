/*
 * Defines the global pointer, null until an instance is installed.
 */
#include "MainFormServices.h"

MainFormServices* MainForm = nullptr;
