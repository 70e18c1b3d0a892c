#pragma once

#include "engine/core/Vector2.h"
#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>

// The application's configuration: frame rate, logging, automatic save, server addresses and build switches.
// Authored in content/settings/SystemSettings.json; nothing in the game writes it.
struct SystemSettings {
    // Lets the game run without the platform login service, from the preferences store alone.
    struct DisableGamebase {
        bool disabled = false;
        std::string developUUID;

        // The user id of play without the platform login.
        std::string DevelopUUID() const { return "Develop_" + developUUID; }

        ENGINE_RECORD(DisableGamebase, disabled, developUUID)
    };

    // The user ids of two fixed players on the game's server for the developer panel: the one its test visit goes
    // to, and the one its test gift mail is sent to. Empty: that button does nothing.
    struct DevelopTestPlayers {
        std::string visitUserID;
        std::string giftReceiverID;

        ENGINE_RECORD(DevelopTestPlayers, visitUserID, giftReceiverID)
    };

    int frameRate = 60;
    engine::Vector2 standardScreenSize{1080.0f, 2160.0f};
    float defaultVolume = 0.5f;
    // Zero or less switches the automatic save off.
    float autoSaveInterval = 30.0f;
    std::string oneStorePackageName;
    bool logEnabled = true;
    // New players start from the sample build's start-up records.
    bool sampleBuild = false;
    // Requests go to developServerURL instead of liveServerURL, and the developer panel's button is shown.
    bool developOnly = false;
    std::string gamebaseAppID;
    std::string liveServerURL;
    std::string developServerURL;
    std::string homeURL;
    std::string discordURL;
    std::string instagramURL;
    // The main menu's two links to pages of the publisher's game platform, each with its referral channel.
    std::string orbelLinkURL1;
    std::string orbelLinkURL2;
    std::string customerServiceEMail;
    // The support group's invite page on the messaging service: its https host, invite key, access token and group
    // number. Kept out of the log.
    std::string serviceCenterHost;
    std::string serviceCenterInviteKey;
    std::string serviceCenterAuthKey;
    std::string serviceCenterGroupCode;
    // The largest amount one coupon grant may carry.
    std::int64_t couponMaxGrantAmount = 1'000'000;
    DisableGamebase disableGamebase;
    // The login scene skips the server login and keeps the nickname locally.
    bool clientOnly = false;
    DevelopTestPlayers developTestPlayers;

    int FrameRate() const { return frameRate; }
    engine::Vector2 StandardScreenSize() const { return standardScreenSize; }
    float DefaultVolume() const { return defaultVolume; }
    float AutoSaveInterval() const { return autoSaveInterval; }
    const std::string& OneStorePackageName() const { return oneStorePackageName; }
    bool LogEnabled() const { return logEnabled; }
    bool SampleBuild() const { return sampleBuild; }
    bool DevelopOnly() const { return developOnly; }
    const std::string& GamebaseAppID() const { return gamebaseAppID; }
    const std::string& LiveServerUrl() const { return liveServerURL; }
    const std::string& DevelopServerURL() const { return developServerURL; }
    const std::string& HomeURL() const { return homeURL; }
    const std::string& DiscordURL() const { return discordURL; }
    const std::string& InstagramURL() const { return instagramURL; }
    const std::string& OrbelLinkURL1() const { return orbelLinkURL1; }
    const std::string& OrbelLinkURL2() const { return orbelLinkURL2; }
    const std::string& CustomerServiceEMail() const { return customerServiceEMail; }
    std::int64_t CouponMaxGrantAmount() const { return couponMaxGrantAmount; }
    const DisableGamebase& DisableGameBase() const { return disableGamebase; }
    bool ClientOnly() const { return clientOnly; }

    ENGINE_RECORD(SystemSettings, frameRate, standardScreenSize, defaultVolume, autoSaveInterval, oneStorePackageName,
                  logEnabled, sampleBuild, developOnly, gamebaseAppID, liveServerURL, developServerURL, homeURL,
                  discordURL, instagramURL, orbelLinkURL1, orbelLinkURL2, customerServiceEMail, serviceCenterHost,
                  serviceCenterInviteKey, serviceCenterAuthKey, serviceCenterGroupCode, couponMaxGrantAmount,
                  disableGamebase, clientOnly, developTestPlayers)
};
