/** Storage: the running focus session as JSON (`FocusSession`); shared by every window of the client. */
export const HUNT_SESSION_KEY = 'cacada_ativa_v1';
/** Storage: the card handed to the assistant for guided study, as JSON; the assistant page removes it. */
export const HUNT_KICKOFF_KEY = 'arquiteto_hunt_kickoff_v1';
/** Storage: the task list's sort mode, as plain text. */
export const HUNT_SORT_KEY = 'cacada_sort_v1';

/** Prefixes of the focus keys that hold one account's data: the running session and the card handed over. */
export const FOCUS_ACCOUNT_DATA_PREFIXES = ['cacada_ativa', 'arquiteto_hunt'] as const;
