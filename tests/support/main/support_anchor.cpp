// Keeps the support library non-empty before any fake exists.
namespace vevuvi::testing { void supportAnchor() {} }
