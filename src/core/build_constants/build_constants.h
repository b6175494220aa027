#pragma once

#include <QString>

// The settings fixed when the program is built (CMake cache variables). They are compiled
// into one generated source file only, so a tree with other settings recompiles just that file.
namespace vevuvi::build_constants {

// The run environment's name as the build gives it ("development" when it gives none).
QString environmentName();
// The server base address: the build's own, or "https://" and the server host.
QString apiBaseUrl();
// The one server host app builds may talk to.
QString serverHost();
// The product's web site domain and its social profile addresses; an empty one has no link.
QString webDomain();
QString instagramUrl();
QString telegramUrl();
QString xUrl();
QString linkedInUrl();
QString youTubeUrl();
// The program's build number, sent with its version.
int buildNumber();
// True for a test-environment build ("test" or "testing").
bool isTestEnvironment();

// The Google OAuth desktop client id the configuration file must name (empty: any).
QString googleDesktopClientId();

// Test-environment builds only; empty in every other build.
// The local test account's address and six-digit password.
QString testAccountEmail();
QString testAccountPassword();
// The issuer and client-id suffix of the local server's stand-in for Google.
QString testGoogleIssuer();
QString testGoogleClientIdSuffix();

} // namespace vevuvi::build_constants
