// The event value.
