#pragma once
// A folder of this user's that no other user can write in, for the names that another
// user must not be able to plant or take: the count file and the single-instance server.
#include <string>

namespace quirell {

// The per-user runtime folder ($XDG_RUNTIME_DIR on Linux) when it passes the checks (a real
// folder, this user's, no write access for anyone else); otherwise the per-user cache
// folder's "quirell", made for this user alone; the user's temporary folder on Windows.
// Empty when none qualifies, with the reason in why.
std::string PrivateFolder(std::string* why = nullptr);

} // namespace quirell
