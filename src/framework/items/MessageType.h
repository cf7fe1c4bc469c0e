#pragma once

/// The kinds of item message. GetShotInfo, GetFirePosition and IsLastShot are queries: their answer comes back
/// as the switch's result.
enum class MessageType {
    OnCollisionEnter = 0,
    OnCollisionExit = 1,
    OnCollisionStay = 2,
    OnTriggerEnter = 3,
    OnTriggerExit = 4,
    OnTriggerStay = 5,
    OnEventTrigger = 6,
    OnHit = 7,
    OnDamage = 8,
    OnNotify = 9,
    OnChildDead = 10,
    OnExplode = 11,
    OnExplodeForce = 12,
    OnAim = 13,
    OnUnaim = 14,
    GetShotInfo = 15,
    GetFirePosition = 16,
    IsLastShot = 17,
};
