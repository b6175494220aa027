namespace vevuvi { void appPlaceholder() {} }
