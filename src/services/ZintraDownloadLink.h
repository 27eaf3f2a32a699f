#pragma once
#include <string>

// The store page of the game that the house banner advertises, on the web site of the store this
// build is published in.
class ZintraDownloadLink {
public:
    ZintraDownloadLink() = delete;
    // The empty text when the store is unknown.
    static std::string GetDownloadLink();
};
