// The platform.
