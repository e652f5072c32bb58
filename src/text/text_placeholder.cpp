// Filled in as the windows of this subsystem land.
