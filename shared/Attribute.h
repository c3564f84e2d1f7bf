#pragma once
// One row of the attribute table: everything that follows from one attribute value.

struct Attribute {
    int Value = 0;
    int PointCost = 0; // attribute points of the value in the point-buy method
    int Step = 0;
    int Defense = 0;
    int FullMovement = 0;
    int CombatMovement = 0;
    int CarryingCapacity = 0;
    int LiftingCapacity = 0;
    int DeathRating = 0;
    int WoundThreshold = 0;
    int UnconsciousnessRating = 0;
    float RecoveryTestsPerDay = 0.0f;
    int MysticArmor = 0;
};
