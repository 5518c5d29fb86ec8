import { describe, expect, it } from 'vitest';
import { displayUser } from './displayUser';

const user = (name: string) => ({ user_id: 'u1', email: 'ana@example.com', name });

describe('displayUser', () => {
  it.each(['hunter', 'Hunter', '  HUNTER  ', 'caçador', 'Caçador', 'CAÇADOR', 'cacador', ' Cacador'])(
    'shows the placeholder name %j as no name',
    (name) => {
      expect(displayUser(user(name)).name).toBe('');
    },
  );

  it.each(['Ana', 'hunters', 'the hunter', 'caçadora', 'Hunter S.'])('keeps the real name %j', (name) => {
    expect(displayUser(user(name)).name).toBe(name);
  });
});
