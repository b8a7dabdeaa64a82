/*
 * Declares the records exchanged with the platform. Each member also stands in its struct's
 * ORBI_ENTITY list, so a new member belongs in both places. Most fields are OrbiText, which keeps
 * an absent value apart from an empty one, and two records nest others: a login holds its user,
 * and a location holds its nearby places.
 */
#pragma once

#include "platform/bridge/orbi_entity.h"

/// The typed entities of the platform's requests and answers.
namespace game {

struct PlatformInfo : OrbiParam {
    OrbiText orbigid, orbipid, orbipidraw, orbiptag, orbiptagraw, channelOrbi, channelSY;
    ORBI_ENTITY(PlatformInfo, orbigid, orbipid, orbipidraw, orbiptag, orbiptagraw, channelOrbi, channelSY)
};

struct DeviceInfo : OrbiParam {
    OrbiText deviceId, deviceName, deviceType, appVersion, sdkVersion, osVersion, networkName, operatorName,
        packageName;
    ORBI_ENTITY(DeviceInfo, deviceId, deviceName, deviceType, appVersion, sdkVersion, osVersion, networkName,
                operatorName, packageName)
};

// A user is available only with a uid that is present and not empty; the name plays no part.
struct OrbiUser : OrbiParam {
    OrbiText uid, name;
    ORBI_ENTITY(OrbiUser, uid, name)

    bool IsAvail() const { return uid && !uid->empty(); }
};

// Code 1 alone is no success: the answer must also carry an available user.
struct OauthInfo : OrbiParam {
    int code = 0;
    OrbiText msg;
    // Null until a document fills it, so test it before use.
    std::shared_ptr<OrbiUser> content;
    ORBI_ENTITY(OauthInfo, code, msg, content)

    bool isOauthSucc() const { return code == 1 && content && content->IsAvail(); }
};

struct OrbiRole : OrbiParam {
    OrbiText roleId, roleName, roleLevel, serverId, serverName;
    ORBI_ENTITY(OrbiRole, roleId, roleName, roleLevel, serverId, serverName)
};

struct ShareItem : OrbiParam {
    OrbiText shareType, title, desc, link, imagePath, imageUrl, thumbPath, uid, roleId, roleName, serverId;
    ORBI_ENTITY(ShareItem, shareType, title, desc, link, imagePath, imageUrl, thumbPath, uid, roleId, roleName,
                serverId)
};

struct ShareData : OrbiParam {
    OrbiText url, qrdata, qrcode, fullurl, iconurl, title, desc;
    ORBI_ENTITY(ShareData, url, qrdata, qrcode, fullurl, iconurl, title, desc)
};

struct LocationPOI : OrbiParam {
    OrbiText name, address, catalog, distance, latitude, longitude, uid, direction;
    ORBI_ENTITY(LocationPOI, name, address, catalog, distance, latitude, longitude, uid, direction)
};

// Coordinates are texts here as well, so arithmetic on them needs parsing first.
struct LocationData : OrbiParam {
    OrbiText latitude, longitude, altitude, accuracy, name, address;
    OrbiText nation, province, city, district, town, village, street, streetNo;
    // Absent until an array is read; a node of another kind leaves it unchanged. An element that
    // is not an object is read as a null node.
    std::optional<std::vector<std::shared_ptr<LocationPOI>>> poiList;
    ORBI_ENTITY(LocationData, latitude, longitude, altitude, accuracy, name, address, nation, province, city, district,
                town, village, street, streetNo, poiList)
};

}  // namespace game
