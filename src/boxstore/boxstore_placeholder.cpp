namespace vevuvi::boxstore { void boxstorePlaceholder() {} }
