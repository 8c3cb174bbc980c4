#pragma once

// Shared by the resource script and the code that loads the resources.
#define VOXTRAIL_ICON_ID 101
