import type { SessionUser } from '../session/sessionRecord';

/** Names that older sign-ups filled in for the user; they are shown as no name at all. */
const PLACEHOLDER_NAME = /^(?:ca[çc]ador|hunter)$/i;

export function displayUser(user: SessionUser): SessionUser {
  return PLACEHOLDER_NAME.test(user.name.trim()) ? { ...user, name: '' } : user;
}
