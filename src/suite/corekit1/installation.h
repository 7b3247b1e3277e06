#ifndef TX_SUITE_COREKIT1_INSTALLATION_H_
#define TX_SUITE_COREKIT1_INSTALLATION_H_

// Facts about how the suite is installed, as the general routines report
// them.

#include <string>
#include <vector>

namespace tx {

// Whether this is a network copy of the suite: one installation that several
// users run, each with a read/write folder of their own. A Linux build has
// no program folder shared over the network in that sense, so it is a
// network copy only when the environment variable TX7_NETWORK_COPY says so
// ("1", "true", "yes" or "on", any case).
bool Network_Copy();

// The user files an installation carries in its program folder and copies
// into a user's read/write folder: the settings file ("textorin7.ini") and
// the html entity file ("html_entities.txt"). The interface files
// ("interfaces/*.lng") are copied as well; they are found by their
// extension, not listed here.
std::vector<std::u16string> InstallableUserFiles();
// The subfolder of the interface files, and their extension.
inline constexpr char16_t kInterfacesFolder[] = u"interfaces";
inline constexpr char16_t kInterfaceFileExtension[] = u".lng";

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_INSTALLATION_H_
