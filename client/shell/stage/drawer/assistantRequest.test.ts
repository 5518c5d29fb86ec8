import { describe, expect, it } from 'vitest';
import { assistantRequest } from './assistantRequest';

describe('assistant requests', () => {
  it('ignores a blank message and trims the rest', () => {
    expect(assistantRequest('Plano', '   ')).toBeNull();
    expect(assistantRequest('Plano', '  Monte meu dia  ')).toMatchObject({ title: 'Plano', message: 'Monte meu dia' });
  });

  it('titles an untitled request with the message cut to 60 characters, and gives each its own id', () => {
    const long = 'a'.repeat(80);
    const first = assistantRequest('', long);
    expect(first?.title).toBe('a'.repeat(60));
    expect(first?.id).not.toBe(assistantRequest('', long)?.id);
  });
});
