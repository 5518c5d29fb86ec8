/**
 * What the HUD reads of the hub. The stage's own records (corridor table, `HubTarget`, `ShelfMap`)
 * fit these shapes as they are; the HUD needs only these members.
 */
export interface HudCorridor {
  id: string;
  label: string;
  /** Where the corridor runs, seen from the Núcleo. */
  where: string;
  keyCap: string;
}

export interface HudShelf {
  /** The shelf's hash path. */
  key: string;
  title: string;
  /** How many things wait on the shelf. */
  badge?: number;
}

export interface HudRoom {
  id: string;
  title: string;
}

export interface HudTarget {
  kind: 'home' | 'shelf' | 'room';
  /** The corridor; none at home. */
  arm?: string;
  /** The shelf's index in its corridor's list. */
  index?: number;
  shelf?: HudShelf;
  /** The room id, in a room. */
  room?: string;
}

/** The shelves the account may open now, per corridor id. */
export type HudShelfMap = Readonly<Record<string, readonly HudShelf[]>>;

/** The hub's fixed tables the HUD labels things with. */
export interface HudHub {
  corridors: readonly HudCorridor[];
  rooms: readonly HudRoom[];
}

/** Navigates to a route ("game", "board", "papers/12"). */
export type Go = (route: string) => void;

export const HOME_LABEL = 'Núcleo';
