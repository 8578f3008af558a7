// Systems without a registry of their own: the store file holds the values.

#include "platform/core/system_registry.h"

const SystemRegistry* TheSystemRegistry() { return nullptr; }
