#pragma once

// The player's 100 well-known keys, in the order in which a new player state seeds them. Each row gives the
// constant's name, the key, its store (Memory lives for one run, Pref is saved at once), its type and its
// default. `GameContext` makes a constant, a typed getter and a typed setter of each row, and its constructor
// walks the rows in this order. Texts in brackets are label markup: "[bf300e]" switches colour, "[-]" ends it.
#define RODUZA_GAME_CONTEXT_KEYS(X)                                                                                  \
    X(SETTING_MUSIC, setting_music, Pref, bool, true)                                                                \
    X(SETTING_SOUND, setting_sound, Pref, bool, true)                                                                \
    X(SETTING_NOTIFY, setting_notify, Pref, bool, true)                                                              \
    X(SETTING_BLOOD, setting_blood, Pref, bool, true)                                                                \
    X(SETTING_SENSITIVITY, setting_sensitivity, Pref, int, 50)                                                       \
    X(PLAYER_NAME, player_name, Pref, std::string, "Player001")                                                      \
    X(PLAYER_PUB_ID, player_pub_id, Pref, std::string, "")                                                           \
    X(PLAYER_PRI_ID, player_pri_id, Pref, std::string, "")                                                           \
    X(OG_TIME_USED, og_time_used, Memory, int, 0)                                                                    \
    X(OG_TIME_LEFT, og_time_left, Memory, int, 0)                                                                    \
    X(OG_HEADSHOT_COUNT, og_headshot_count, Memory, int, 0)                                                          \
    X(OG_KILL_COUNT, og_kill_count, Memory, int, 0)                                                                  \
    X(OG_KILL_TARGET_COUNT, og_kill_target_count, Memory, int, 0)                                                    \
    X(GUN_PULLED_ID, gun_pulled_id, Memory, std::string, "0.0")                                                      \
    X(ON_BOARD_ID, on_board_id, Memory, std::string, "0.0")                                                          \
    X(LEG_SHOT_ID, leg_shot_id, Memory, std::string, "0.0")                                                          \
    X(LEG_SHOT_TIME, leg_shot_time, Memory, std::string, "0.0")                                                      \
    X(KILLED_ID, killed_id, Memory, std::string, "0.0")                                                              \
    X(GROUP_1_KILLED, group_1_killed, Memory, int, 0)                                                                \
    X(GROUP_2_KILLED, group_2_killed, Memory, int, 0)                                                                \
    X(GROUP_3_KILLED, group_3_killed, Memory, int, 0)                                                                \
    X(GROUP_4_KILLED, group_4_killed, Memory, int, 0)                                                                \
    X(GROUP_5_KILLED, group_5_killed, Memory, int, 0)                                                                \
    X(GROUP_6_KILLED, group_6_killed, Memory, int, 0)                                                                \
    X(GROUP_7_KILLED, group_7_killed, Memory, int, 0)                                                                \
    X(GROUP_8_KILLED, group_8_killed, Memory, int, 0)                                                                \
    X(GROUP_9_KILLED, group_9_killed, Memory, int, 0)                                                                \
    X(GROUP_10_KILLED, group_10_killed, Memory, int, 0)                                                              \
    X(DAMAGE_MAX, damage_max, Memory, int, 100)                                                                      \
    X(RELOAD_MAX, reload_max, Memory, int, 100)                                                                      \
    X(ZOOM_MAX, zoom_max, Memory, int, 100)                                                                          \
    X(STABILITY_MAX, stability_max, Memory, int, 100)                                                                \
    X(CART_MAX, cart_max, Memory, int, 50)                                                                           \
    X(ST_MISSION_COMPLETE, st_mission_complete, Pref, int, 0)                                                        \
    X(ST_ENEMY_KILLED_TOTAL, st_enemy_killed_total, Pref, int, 0)                                                    \
    X(ST_POWERUP_USED, st_powerup_used, Pref, int, 0)                                                                \
    X(ST_WEAPON_UPGRADE, st_weapon_upgrade, Pref, int, 0)                                                            \
    X(ST_TIME_PLAYED, st_time_played, Pref, int, 0)                                                                  \
    X(ST_HEADSHOT_TOTAL, st_headshot_total, Pref, int, 0)                                                            \
    X(ST_VIPPOINT, st_vippoint, Pref, int, 0)                                                                        \
    X(ST_GAME_DAY, st_game_day, Pref, int, 0)                                                                        \
    X(ST_COMPLETE_TUTORIAL, st_complete_tutorial, Pref, int, 0)                                                      \
    X(ST_CURRENT_LEVEL, st_current_level, Pref, int, 0)                                                              \
    X(ST_RODUZA_OWNED, st_roduza_owned, Pref, int, 1)                                                                \
    X(ST_POWERUP_PURCHASE, st_powerup_purchase, Pref, int, 0)                                                        \
    X(MISSIONREPORT_L, missionreport_l, Pref, std::string,                                                           \
      "Total Killed:{0}\nHeadshot Killed:{1}\nExplode Killed:{2}\nRoduza Killed:{3}\nAssault Killed:{4}\n")          \
    X(MISSIONREPORT_R, missionreport_r, Pref, std::string,                                                           \
      "Total Time:{0}\nMission Completed:{1}\nBucks Earned:{2}\nWeapons Owned:{3}\nPowerups Used:{4}\n")             \
    X(TXT_RATE_CONTENT, txt_rate_content, Memory, std::string,                                                       \
      "Love the game?\nGive it [bf300e]5 STARS[-] in the store.")                                                    \
    X(TXT_RECOMMEND_WEAPON_TITLE, txt_recommend_weapon_title, Memory, std::string, "WEAPON SALE")                    \
    X(TXT_RECOMMEND_WEAPON_CONTENT, txt_recommend_weapon_content, Memory, std::string,                               \
      "[bf300e]{0}[-] is on an [bf300e]EXCLUSIVE OFFER[-] for you now.")                                             \
    X(ST_EXPLODE_KILLED, st_explode_killed, Pref, int, 0)                                                            \
    X(ST_RODUZA_KILLED, st_roduza_killed, Pref, int, 0)                                                              \
    X(ST_ASSAULT_KILLED, st_assault_killed, Pref, int, 0)                                                            \
    X(ST_PISTOL_KILLED, st_pistol_killed, Pref, int, 0)                                                              \
    X(ST_QUICK_KILLED, st_quick_killed, Pref, int, 0)                                                                \
    X(ST_TOTAL_TIME, st_total_time, Pref, int, 0)                                                                    \
    X(ST_BUCKS_EARNED, st_bucks_earned, Pref, int, 0)                                                                \
    X(ST_WEAPON_OWNED, st_weapon_owned, Pref, int, 3)                                                                \
    X(ST_POWERUPS_USED, st_powerups_used, Pref, int, 0)                                                              \
    X(ST_GOLD_SPENT, st_gold_spent, Pref, int, 0)                                                                    \
    X(ST_HIGHEST_RATING, st_highest_rating, Pref, int, 0)                                                            \
    X(TXT_ITEMTUTORIAL_01, txt_itemtutorial_01, Memory, std::string,                                                 \
      "Try Thermal to find the target behind any obstacles.")                                                        \
    X(TXT_ITEMTUTORIAL_02, txt_itemtutorial_02, Memory, std::string,                                                 \
      "Explosive Bullet will explode when hit the target.")                                                          \
    X(TXT_ITEMTUTORIAL_03, txt_itemtutorial_03, Memory, std::string, "Use Infinite Mag to burst without reloading.") \
    X(TXT_LEVELUP_TITLE, txt_levelup_title, Memory, std::string, "LEVEL UP")                                         \
    X(TXT_LEVELUP_CONTENT, txt_levelup_content, Memory, std::string, "You have advanced  to LEVEL {0}. ")            \
    X(TXT_NOTIFICATION_DAILY_TITLE_1, txt_notification_daily_title_1, Memory, std::string, "Daily Gift")             \
    X(TXT_NOTIFICATION_DAILY_CONTENT_1, txt_notification_daily_content_1, Memory, std::string,                       \
      "Agent, a daily gift and new missions are waiting.")                                                           \
    X(TXT_NOTIFICATION_DAILY_TITLE_2, txt_notification_daily_title_2, Memory, std::string, "Daily Gift")             \
    X(TXT_NOTIFICATION_DAILY_CONTENT_2, txt_notification_daily_content_2, Memory, std::string,                       \
      "Don't miss your Daily Gift. Come back and get it!")                                                           \
    X(TXT_NOTIFICATION_DAILY_TITLE_3, txt_notification_daily_title_3, Memory, std::string, "Screat Mission")         \
    X(TXT_NOTIFICATION_DAILY_CONTENT_3, txt_notification_daily_content_3, Memory, std::string,                       \
      "A high level terrorist appeared. Can you take him down?")                                                     \
    X(TXT_NOTIFICATION_ENERGY_TITLE, txt_notification_energy_title, Memory, std::string, "Energy Refilled")          \
    X(TXT_NOTIFICATION_ENERGY_CONTENT, txt_notification_energy_content, Memory, std::string,                         \
      "Your energy has been refilled, Agent.")                                                                       \
    X(TXT_NOTIFICATION_RECALL_TITLE_1, txt_notification_recall_title_1, Memory, std::string, "Soldier Never Stop")   \
    X(TXT_NOTIFICATION_RECALL_CONTENT_1, txt_notification_recall_content_1, Memory, std::string,                     \
      "Come back and be ready for the new challenge.")                                                               \
    X(TXT_NOTIFICATION_RECALL_TITLE_2, txt_notification_recall_title_2, Memory, std::string, "Roduza City Watch")    \
    X(TXT_NOTIFICATION_RECALL_CONTENT_2, txt_notification_recall_content_2, Memory, std::string,                     \
      "The world needs you. Protect it from terrorism.")                                                             \
    X(TXT_NOTIFICATION_UPGRADE_TITLE_1, txt_notification_upgrade_title_1, Memory, std::string,                       \
      "Weapon Part Installed")                                                                                       \
    X(TXT_NOTIFICATION_UPGRADE_CONTENT_1, txt_notification_upgrade_content_1, Memory, std::string,                   \
      "A powerful part has been installed to your weapon. Shoot time!")                                              \
    X(ST_COMPLETE_REGION1, st_complete_region1, Pref, int, 0)                                                        \
    X(ST_FIRST_DAILYREWARD, st_first_dailyreward, Pref, bool, false)                                                 \
    X(DAILY_MISSION_PLAYED, daily_mission_played, Pref, int, 0)                                                      \
    X(ENERGY_COUNT, energy_count, Memory, int, 999)                                                                  \
    X(DAILY_WEAPON_ID, daily_weapon_id, Pref, std::string, "")                                                       \
    X(TXT_MISSIONUNLOCK_BOP, txt_missionunlock_bop, Memory, std::string,                                             \
      "Complete 6 RODUZA MISSIONS to unlock BLACK OPS.")                                                             \
    X(TXT_MISSIONUNLOCK_ASSAULT, txt_missionunlock_assault, Memory, std::string,                                     \
      "Complete 11 RODUZA MISSIONS to unlock ASSAULT MISSION.")                                                      \
    X(TXT_MISSIONUNLOCK_PISTOL, txt_missionunlock_pistol, Memory, std::string,                                       \
      "Complete 12 RODUZA MISSIONS to unlock PISTOL MISSION.")                                                       \
    X(TXT_MISSIONUNLOCK_DAILY, txt_missionunlock_daily, Memory, std::string,                                         \
      "Complete 8 RODUZA MISSIONS to unlock DAILY MISSION.")                                                         \
    X(DAILY_MISSION_COMPLETE, daily_mission_complete, Pref, bool, false)                                             \
    X(ST_EASTER_EVENT1_COMPLETE, st_easter_event1_complete, Pref, int, 0)                                            \
    X(ST_EASTER_EVENT2_COMPLETE, st_easter_event2_complete, Pref, int, 0)                                            \
    X(DAILY_INGORE_WEAPON, daily_ingore_weapon, Memory, std::string,                                                 \
      "WeaponInfo_01,WeaponInfo_20,WeaponInfo_03,WeaponInfo_21,WeaponInfo_07,WeaponInfo_22,WeaponInfo_10,"           \
      "WeaponInfo_23,WeaponInfo_24,WeaponInfo_25,WeaponInfo_26")                                                     \
    X(DAILY_FIRST_WEAPON, daily_first_weapon, Memory, std::string, "WeaponInfo_28")                                  \
    X(DAILY_FIRST_MISSION, daily_first_mission, Memory, std::string, "MissionInfo_Daily_04")                         \
    X(ST_SOCCER_EVENT1_COMPLETE, st_soccer_event1_complete, Pref, int, 0)                                            \
    X(ST_SOCCER_EVENT2_COMPLETE, st_soccer_event2_complete, Pref, int, 0)                                            \
    X(ST_SOCCER_EVENT3_COMPLETE, st_soccer_event3_complete, Pref, int, 0)                                            \
    X(ST_SOCCER_EVENT4_COMPLETE, st_soccer_event4_complete, Pref, int, 0)                                            \
    X(OG_GOAL_COUNT, og_goal_count, Memory, int, 0)
