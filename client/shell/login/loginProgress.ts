/** What the login screen tells the stage about an attempt. */
export type LoginProgress =
  | { phase: 'start' }
  | { phase: 'fail' }
  /** Signed in; `panel` is the panel's screen rectangle, where the dive into the hub starts. */
  | { phase: 'enter'; panel: DOMRect };
