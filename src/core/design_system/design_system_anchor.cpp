namespace vevuvi { void designSystemAnchor() {} }
